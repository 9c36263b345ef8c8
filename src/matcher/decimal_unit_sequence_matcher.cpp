#include "matcher/decimal_unit_sequence_matcher.h"

#include <memory>
#include <utility>

#include "matcher/and_matcher.h"
#include "matcher/decimal_matcher.h"
#include "matcher/group_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/repeat_matcher.h"
#include "matcher/unit_matcher.h"

namespace sumlet {

namespace {

std::unique_ptr<Matcher> runs_of_measures() {
  auto measure =
      std::make_unique<AndMatcher>(matcher_list(std::make_unique<UnitMatcher>(), std::make_unique<DecimalMatcher>()));
  auto recorded = std::make_unique<GroupMatcher>(std::move(measure), DecimalUnitSequenceMatcher::kElementGroup);
  return std::make_unique<RepeatMatcher>(std::move(recorded), 2);
}

}  // namespace

DecimalUnitSequenceMatcher::DecimalUnitSequenceMatcher() : finder_(runs_of_measures()) {}

std::vector<Match> DecimalUnitSequenceMatcher::matches(const ElementList& list, std::size_t position) const {
  return finder_.matches(list, position);
}

}  // namespace sumlet
