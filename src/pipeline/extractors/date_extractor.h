// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "dates/clock.h"
#include "pipeline/extractors/extractor.h"
#include "text/phrase_detector.h"
#include "text/str_ranger.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Dates, times of day and time zones as tokens: "today", "2026-03-01",
// "March 3, 2026", "3 Mar", "next friday", "3:30 pm", "15:30", "noon",
// "9am London", "2026-07-01 12:00 New York", a zone after "in" ("in Tokyo"),
// and the phrases that take dates ("days until", "weekday of"). A date and
// a time written together are one token, with the zone that follows them.
// Each token outranks the numbers, units and operators it overlaps ("3, 2026"
// is no longer a number inside "Mar 3, 2026"). Zones are read only next to a
// time or after a conversion word in a line holding one, so that a city
// named in prose stays text.
class DateExtractor final : public Extractor {
 public:
  DateExtractor(const Localizer& localizer, std::shared_ptr<const Clock> clock);

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DateExtractor"; }

  enum class Word : std::uint8_t {
    Month,
    Weekday,
    Today,
    Tomorrow,
    Yesterday,
    Now,
    Time,
    Noon,
    Midnight,
    Am,
    Pm,
    Next,
    Last,
    At,
    Of,
    Ordinal,
    Convert,
    And,
    Prev,
    Zone,
    Phrase,  // a phrase the date stage reduces ("days until"), under its name
  };
  // Where a phrase is read: anywhere, after a quantity ("3 days ago"), before
  // a date or time ("after Dec 25"), or after one ("Dec 25 weekday"). Words
  // common in prose are read only where they can mean a date.
  enum class Place : std::uint8_t { Anywhere, AfterQuantity, BeforeMoment, AfterMoment };
  struct WordInfo {
    Word word;
    int number = 0;                                   // a month 1..12 or a weekday 0..6
    std::optional<InternedText> zone = std::nullopt;  // for zones
    std::string_view name = {};                       // for phrases
    Place place = Place::Anywhere;
  };

 private:
  void add_words(const Localizer& localizer, std::string_view key, WordInfo info);
  // The phrases under "<name>.variants", reduced by the date stage as the date word `name`.
  void add_date_words(const Localizer& localizer, std::string_view name, Place place);
  void add_phrase(std::string_view phrase, WordInfo info);

  PhraseDetector detector_;
  std::unordered_map<InternedText, WordInfo, InternedText::Hash> words_;
  StrRanger ranger_;
  std::shared_ptr<const Clock> clock_;
};

}  // namespace sumlet
