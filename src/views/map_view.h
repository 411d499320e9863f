#pragma once
// The board on screen: the board image, a tap area on every JackSpot and
// every crossing, the tokens on the JackSpots, and (inserted by the scene)
// the six markers, which move themselves (marker_motion.h). Taps on the
// areas go to the controller; after the flash the accepted move is handed
// over as a list of board points.
#include <memory>
#include <optional>
#include <vector>

#include "framework/runtime.h"
#include "framework/signal.h"
#include "game/controller.h"
#include "views/audience.h"
#include "views/map_gestures.h"
#include "views/marker.h"
#include "views/marker_motion.h"
#include "views/spot_area.h"

namespace nt::views {

// A user's tap on the map that the rules refused, and why.
struct RefusedTap {
  game::Side side;
  game::Refusal why;
};

class MapView : public Group {
 public:
  static constexpr double kStartScale = 0.5;
  static constexpr double kBoardWidth = 2095;
  static constexpr double kBoardHeight = 1400;
  // A tap this far from a spot's centre on screen (content units), or
  // anywhere on its drawn area when that is larger, may be meant for it.
  static constexpr double kFingerReach = 22;
  // Two spots whose centres lie within this of the same distance from a tap
  // (content units: finer than a device pixel) are equally near it.
  static constexpr double kEquallyNear = 0.25;

  // Use createMap: the view wires itself to the controller once it is shared.
  MapView(Runtime& runtime, game::Controller& controller, bool replay);
  // Drops its gestures and any touch focus it holds, so it must go while the
  // runtime's input is still there (a scene's teardown sees to that).
  ~MapView() override;

  bool isReplay() const { return replay_; }
  // The six markers go on the board, above whatever is on it now, and move
  // from then on as the controller tells. Jack's marker goes on a layer of
  // its own, so that it can be kept from the detectives' eyes as a whole.
  void insertMarkers(MarkerSet markers);
  const MarkerSet& markers() const { return markers_; }
  // Draws the board for those who may look now: for the detectives only,
  // nothing of Jack (his marker, his trail tokens, a glide to him) and the
  // board framed as they left it, not where Jack looked last.
  void setAudience(Audience audience);
  Audience audience() const { return audience_; }
  // By JackSpot number and DetectiveSpot id; null when there is none.
  SpotArea* jackArea(int spot) const;
  SpotArea* detectiveArea(int id) const;
  // A tap on a spot by its number, taken exactly as a finger's on it is (the
  // flash, the move after it, a refusal's reason): how a player that is not
  // a person plays. False when there is no such spot.
  bool tapSpot(game::Side side, int spot);
  // True from an accepted tap (a user's or a replayed one) until its flash
  // is over and its move has been handed over.
  bool flashPending() const { return pending_ || replayFlash_; }
  // The spot a tap at a content point is meant for: the nearest one in
  // reach that takes taps. `tied` is set when two in reach are equally
  // near, and then there is no spot.
  struct Aim {
    SpotArea* area = nullptr;
    bool tied = false;
  };
  Aim aimOf(Point content) const;
  MapGestures& gestures() { return *gestures_; }
  // The screen changed size: the board keeps its middle point and its zoom (see MapGestures).
  void relayout() { gestures_->relayout(); }

  // Told after the red flash of each user's tap the rules refuse.
  Signal<RefusedTap>& refusedTaps() { return refusedTaps_; }

 private:
  friend std::shared_ptr<MapView> createMap(Runtime&, game::Controller&, bool);
  struct PendingMove {
    std::shared_ptr<SpotArea> area;
    game::Move move;
    unsigned serial = 0;
  };
  struct ReplayFlash {
    std::shared_ptr<SpotArea> area;
    unsigned serial = 0;
  };

  void build();
  void listen();
  bool onTapAt(Point content);
  bool onUserTap(SpotArea& area);
  void logTap(const SpotArea& area) const;
  // A replay step, a rewind or any other operation ends what is still
  // flashing: a user's tap hands its move over now.
  void onLandRunningMoves(const game::LandRunningMoves&);
  void handOver(unsigned serial);
  void endReplayFlash(unsigned serial, bool now);

  void drawToken(SpotArea& area, SpotArea::TokenChange how);
  void onPlaceToken(const game::PlaceToken& event);
  void onUndoToken(const game::UndoToken& event);
  void onRedoTap(const game::RedoTap& event);
  void onSetFocus(const game::SetFocus& event);

  Runtime& runtime_;
  game::Controller& controller_;
  bool replay_;
  Audience audience_ = Audience::Everyone;
  GroupPtr jackLayer_;
  MarkerSet markers_;
  std::unique_ptr<MarkerMotion> motion_;
  struct Framing {
    double x = 0, y = 0, scale = 1;
  };
  std::optional<Framing> detectivesFraming_;  // where the detectives left the board
  std::weak_ptr<DisplayObject> focusWithheld_;  // a glide to Jack asked for while he was hidden
  std::vector<std::shared_ptr<SpotArea>> jackAreas_;       // [n - 1] is JackSpot n
  std::vector<std::shared_ptr<SpotArea>> detectiveAreas_;  // [i - 1] is DetectiveSpot i
  std::unique_ptr<MapGestures> gestures_;
  std::optional<PendingMove> pending_;     // a user's accepted tap, flashing
  std::optional<ReplayFlash> replayFlash_;  // a replayed accepted tap, flashing
  Signal<RefusedTap> refusedTaps_;
  Connections connections_;  // the controller's events, heard while the map lives
  unsigned nextSerial_ = 0;
};

using MapViewPtr = std::shared_ptr<MapView>;

// The map group at scale 0.5 at the top-left of the screen. On the replay
// board (`replay` true) the areas take no taps; recorded taps still play.
MapViewPtr createMap(Runtime& runtime, game::Controller& controller, bool replay = false);

}  // namespace nt::views
