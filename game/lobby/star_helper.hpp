// StarHelper: the star meter. Every LIMIT_STAR stars on it make one star chest.
//
//   helper.AddSaveStar(3);          // a won level: on the meter now, flown in by the lobby later
//   int n; helper.GetSaveStar(n);   // the lobby takes the stars still to fly (and clears them)
//   helper.CheckStarFull();         // each arriving star: a full meter turns into a chest
//
// The meter is saved in the player record's starMeter (starCount stays the lifetime
// total the levels store). Raises PLAYER_STAR_CHANGE on every check, and on a full meter
// PLAYER_STARCHEST_CHANGE (through ChestManager) and PLAYER_STAR_FULL with true.
// A check takes at most one chest off the meter: a meter of 41 needs three checks.
#pragma once

class StarHelper {
 public:
  static constexpr int LIMIT_STAR = 20;

  StarHelper();  // reads the saved meter; the stars that filled a full one are still to fly

  void AddStar(int count);      // on the meter, checked at once
  void AddSaveStar(int count);  // on the meter and waiting to fly in; not checked
  void GetSaveStar(int& count);
  void CheckStarFull();
  int GetStarCount() const { return mCurStar; }
  int GetLimitCount() const { return LIMIT_STAR; }
  bool IsFull() const { return mCurStar >= LIMIT_STAR; }
  int PendingStars() const { return mSaveStar; }  // earned, not yet flown in

 private:
  void OnStarChange();

  int mCurStar = 0;
  int mSaveStar = 0;
};
