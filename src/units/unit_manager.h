// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/phrase_detector.h"
#include "units/dimension_table.h"

namespace sumlet {

// A unit as the registry keeps it: its internal name and display format, a
// plain symbol ("m") or a template with "%@" ("$%@").
struct Unit {
  std::string name;
  std::string format;
  bool currency = false;
};

// The calculator's one unit registry, shared by handle with the stages and the
// formatter so that units registered later are seen everywhere.
class UnitManager {
 public:
  // The last registration of a name wins; for phrases, the first. Phrases are
  // registered as given, so callers pass them normalised; a phrase of one
  // character matches only in the case it is written in.
  void add_unit(Unit unit, const std::vector<std::string_view>& phrases = {});
  // A further spelling of a registered unit, its spacing normalised first.
  void add_phrase_for(std::string_view name, std::string_view phrase) { detector_.add_phrase_for(name, phrase); }
  const Unit* find(std::string_view name) const;
  bool is_currency(std::string_view name) const {
    const Unit* unit = find(name);
    return unit != nullptr && unit->currency;
  }
  // The same by handle, for the stages that ask of every unit token.
  bool is_currency(InternedText name) const { return currencies_.contains(name); }
  const PhraseDetector& phrase_detector() const { return detector_; }
  std::size_t size() const { return units_.size(); }
  // What the catalogue says of its units' dimensions, read by compound units.
  const DimensionTable& dimensions() const { return dimensions_; }
  DimensionTable& dimensions() { return dimensions_; }

 private:
  std::unordered_map<std::string, Unit> units_;
  std::unordered_set<InternedText, InternedText::Hash> currencies_;
  PhraseDetector detector_;
  DimensionTable dimensions_;
};

}  // namespace sumlet
