/*
 * Replays the records by night, slot and index into a public view, carrying along a table of where
 * the detectives stand and which tokens are open. The same pass can also note the slot of each
 * step, so the view and the slots cannot disagree on what counts as a move. Reading stops at the
 * end reference and returns what has been gathered so far.
 */
#include "game/knowledge/recorded_view.h"

#include <algorithm>

#include "game/controller_state.h"

namespace nt::game::knowledge {

namespace {

// The order is strict, so the record at the end reference is itself left out: an end of night 2,
// slot 5, index 1 still reads index 0 of that slot.
bool before(const RecordRef& a, const RecordRef& b) {
  if (a.night != b.night) return a.night < b.night;
  if (a.slot != b.slot) return a.slot < b.slot;
  return a.index < b.index;
}

// Who stood where, and what lies open on the board, as the records go.
struct Table {
  std::array<int, 5> detectives{};  // crossings, 0 before a detective's first placement
  std::vector<int> crimeScenes;     // every night's: they stay on the board
  std::vector<int> cluesTonight;
  bool shown(int spot) const {
    return std::find(crimeScenes.begin(), crimeScenes.end(), spot) != crimeScenes.end() ||
           std::find(cluesTonight.begin(), cluesTonight.end(), spot) != cluesTonight.end();
  }
};

}  // namespace

namespace {

// Reads the view, and where each of its steps was recorded.
PublicView read(const GameHistory& history, int nightsBegun, std::optional<RecordRef> end, StepSlots* slots) {
  PublicView view;
  Table table;
  const int nights = std::clamp(nightsBegun, 0, kNights);
  for (int n = 1; n <= nights; ++n) {
    PublicNight& night = view.nights.emplace_back();
    if (slots) slots->emplace_back();
    // Clues count as shown for one night only, while crime scenes and the detectives' crossings
    // carry over to the next.
    table.cluesTonight.clear();
    const auto tokens = nightTokens(n);
    // Without token data for the night, one crime is enough to enter play. With two, the first tap
    // leaves him off the board and the second brings him in.
    const std::size_t crimesToEnter = tokens ? static_cast<std::size_t>(tokens->crimes) : 1;
    int jackTapsThisTurn = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
      const HistorySlot& records = history.slot(n, slot);
      for (std::size_t i = 0; i < records.size(); ++i) {
        if (end && !before(RecordRef{n, slot, i}, *end)) return view;
        const HistoryRecord& r = records[i];
        const HistoryAction& a = r.action;
        auto found = [&](Finding f) {
          night.searches.push_back({a.spot, f, static_cast<int>(night.steps.size())});
        };
        switch (r.kind) {
          case RecordKind::SpotTap:
            if (a.token == sideName(Side::Detective)) {
              if (a.activeDetective >= 1 && a.activeDetective <= 5)
                table.detectives[static_cast<std::size_t>(a.activeDetective - 1)] = a.spot;
            } else if (!night.inPlay) {
              // His crimes are open to all; the last of the night brings him into play.
              night.crimes.push_back(a.spot);
              table.crimeScenes.push_back(a.spot);
              night.inPlay = night.crimes.size() >= crimesToEnter;
              // This entry is k = 0, so once he is in play a night has one more slot than it has
              // steps.
              if (night.inPlay && slots) slots->back().push_back(slot);
            } else {
              JackStep step;
              if (a.alleyTokenInplay) step.kind = StepKind::Alley;
              else if (a.carriageTokenInplay)
                step.kind = jackTapsThisTurn == 0 ? StepKind::CarriageFirst : StepKind::CarriageSecond;
              for (int d : table.detectives)
                if (d) step.blocked.set(d);
              night.steps.push_back(step);
              if (slots) slots->back().push_back(slot);
              ++jackTapsThisTurn;
            }
            break;
          case RecordKind::ToggleCurrentPlayer:
            jackTapsThisTurn = 0;
            break;
          case RecordKind::PlaceClue:
            // The test must come before the push, or the new clue would count as already shown and
            // its finding would be lost.
            if (!table.shown(a.spot)) found(Finding::Clue);
            table.cluesTonight.push_back(a.spot);
            break;
          case RecordKind::MarkSearched:
            // CLUE on a crime scene or a clue already found tells nothing.
            if (!table.shown(a.spot)) found(Finding::Nothing);
            break;
          case RecordKind::FailedArrest:
            found(Finding::NoOneHere);
            break;
          case RecordKind::EnterHideout:
            night.endedAtHideout = true;
            break;
          case RecordKind::EndGame:
            break;
        }
      }
    }
  }
  return view;
}

}  // namespace

PublicView recordedView(const GameHistory& history, int nightsBegun, std::optional<RecordRef> end) {
  return read(history, nightsBegun, end, nullptr);
}

StepSlots recordedStepSlots(const GameHistory& history, int nightsBegun, std::optional<RecordRef> end) {
  StepSlots slots;
  // The view is discarded here; the call is made for the slots it fills.
  read(history, nightsBegun, end, &slots);
  return slots;
}

}  // namespace nt::game::knowledge
