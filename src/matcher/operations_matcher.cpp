#include "matcher/operations_matcher.h"

#include <algorithm>
#include <utility>

#include "matcher/leaf_matcher.h"

namespace sumlet {

namespace {

// One leaf for the whole list: an alternative per name would test every name
// in turn and collect their results at every position a stage looks at.
class AnyOperationMatcher final : public LeafMatcher {
 public:
  explicit AnyOperationMatcher(std::vector<std::string> ops) : ops_(std::move(ops)) {
    std::sort(ops_.begin(), ops_.end());
    ops_.erase(std::unique(ops_.begin(), ops_.end()), ops_.end());
  }

 private:
  bool accepts(const Value& value) const override {
    const std::string* op = value.text(AttrKey::op);
    return op != nullptr && std::binary_search(ops_.begin(), ops_.end(), *op);
  }

  std::vector<std::string> ops_;
};

}  // namespace

std::unique_ptr<Matcher> OperationsMatcher::any_of(std::vector<std::string> ops) {
  return std::make_unique<AnyOperationMatcher>(std::move(ops));
}

FinderMatcher OperationsMatcher::operations_finder(std::vector<std::string> ops) {
  return FinderMatcher(any_of(std::move(ops)));
}

}  // namespace sumlet
