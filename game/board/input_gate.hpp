// InputGate: whether the board takes player input (pointer input on the board, booster
// buttons and the pause control are ignored while it is blocked) and the holds on it.
//
// A release, and a booster's release that is about to start, each take a hold; the last
// hold to end unblocks, so a release that ends inside another (a duck's, inside the
// release whose fall brought the duck down) cannot give input back early. The board
// build, the reshuffle and the tile buttons block directly; unblocking that way keeps the
// gate blocked while a hold is on.
//
//   InputGate::Hold hold(gate);   // blocked from here ...
//   hold.End();                   // ... to here, or to the end of the scope
//
// Not thread-safe; the board runs on the game's one thread.
#pragma once
#include <utility>

class InputGate {
 public:
  bool Blocked() const { return m_blocked; }
  bool Held() const { return m_holds > 0; }  // a release runs or is about to

  void TakeHold() {
    ++m_holds;
    m_blocked = true;
  }
  void EndHold() {
    if (m_holds > 0 && --m_holds == 0) m_blocked = false;
  }
  // Blocks; or unblocks, unless a hold is on.
  void Block(bool block) { m_blocked = block || Held(); }
  // Puts back a state read from Blocked() before a nested block (the reshuffle run inside
  // a release keeps it blocked).
  void Restore(bool blocked) { m_blocked = blocked; }
  // A new board set-up: holds of routines that no longer run are forgotten.
  void ForgetHolds() { m_holds = 0; }

  // A hold for a scope. Ending on destruction covers routines that are killed.
  class Hold {
   public:
    explicit Hold(InputGate& gate) : m_gate(&gate) { gate.TakeHold(); }
    ~Hold() { End(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    void End() {
      if (m_gate) std::exchange(m_gate, nullptr)->EndHold();
    }

   private:
    InputGate* m_gate;
  };

 private:
  bool m_blocked = false;
  int m_holds = 0;
};
