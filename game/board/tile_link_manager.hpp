// TileLinkManager: the line drawn through the path, one pooled segment (a copy of
// "game_line" of pack "effect", with line renderers on its children "trail" and "lizi")
// per pair of consecutive path tiles.
//
// ShowLink keeps the segments still wanted and replaces only the ones that changed, so
// extending a path by one tile draws one new segment and backing up recycles one.
// Events (GameEvents()): TLM_SetEffectParent(eng::Object*), TLM_ShowLink(const
// std::vector<Dat_TileLinkParam>&), TLM_ClearLink(), GC_SetParentPos(std::array<float, 3>).
// Segments are never destroyed; the pool grows to the longest path drawn.
// Not supported: curved lines (a segment is straight between two cell centres).
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "eng/core/handle.hpp"
#include "eng/core/math.hpp"
#include "game/board/board_types.hpp"
#include "game/core/single_manager.hpp"

namespace eng {
class LineRenderer;
}

class TileLine {
 public:
  explicit TileLine(eng::Object* object);
  // Places the segment on the first two cells of `points` (fewer than two: nothing).
  void UpdateLine(const CellPos* points, std::size_t count);
  eng::Object* Object() const { return m_object.get(); }
  void Show(bool show);
  CellPos starPos, endPos;

 private:
  eng::Weak<eng::Object> m_object;
  eng::Weak<eng::LineRenderer> trail, particle;
};

class TileLinkManager : public SingleManager<TileLinkManager> {
 public:
  void Init() override;      // registers the four handlers
  void OnRemove() override;

  void SetEffectParent(eng::Object* parent);  // stays registered; raised once at start-up
  void ShowLink(const std::vector<Dat_TileLinkParam>& param);
  void ClearLink();
  void SetPos(std::array<float, 3> pos);
  void DrawLink(const Dat_TileLinkParam& param);
  TileLine* GetCache();
  void Recycle(TileLine* link);

  const std::vector<TileLine*>& InUse() const { return m_inUsedLink; }
  std::size_t PoolSize() const { return m_linkPool.size(); }
  std::size_t LinesMade() const { return m_allLines.size(); }

 private:
  void RegisterHandlers(bool add);

  eng::Weak<eng::Object> m_lineTemplate;
  eng::Weak<eng::Object> m_parent;
  std::vector<TileLine*> m_inUsedLink;
  std::vector<TileLine*> m_linkPool;
  std::vector<std::unique_ptr<TileLine>> m_allLines;
  std::vector<Dat_TileLinkParam> m_wanted;  // ShowLink's working copy, reused
};
