/*
 * Draws the path as straight segments and reuses them from one update to the next. Bus events
 * drive it: setting the parent supplies the template, and each ShowLink list is then compared with
 * the segments in use, so that stale ones return to the pool and new pairs take one from it.
 * m_allLines owns the lines GetCache makes, while the pool and in-use lists hold plain pointers to
 * them. The parent has to be set before the first ShowLink, because no segment can be made without
 * a template.
 */
#include "game/board/tile_link_manager.hpp"

#include <algorithm>

#include "eng/core/object.hpp"
#include "eng/core/template.hpp"
#include "eng/ui/line_renderer.hpp"
#include "game/core/pack_template.hpp"
#include "game/board/board_links.hpp"
#include "game/board/map_manager.hpp"
#include "game/config/constant.hpp"

namespace {
// Tutorial analytics step reported for every segment drawn on a guided level.
int TutorialStepOf(int level) {
  switch (level) {
    case 1: return 4;
    case 6: return 8;
    case 11: return 12;
    default: return 0;
  }
}
}  // namespace

TileLine::TileLine(eng::Object* object) : m_object(object) {
  // A missing child leaves its handle empty, and UpdateLine then draws with the other renderer
  // alone.
  if (eng::Object* t = object->find("trail")) trail = t->getComponent<eng::LineRenderer>();
  if (eng::Object* l = object->find("lizi")) particle = l->getComponent<eng::LineRenderer>();
}

void TileLine::UpdateLine(const CellPos* points, std::size_t count) {
  if (count < 2) return;
  // The two cells are also the key by which ShowLink recognises a segment that can stay.
  starPos = points[0];
  endPos = points[1];
  const MapManager& map = MapManager::instance();
  const eng::Vec2 ends[2] = {map.GetTransformPosition(points[0]), map.GetTransformPosition(points[1])};
  for (eng::LineRenderer* line : {trail.get(), particle.get()})
    if (line) line->setPoints(ends, 2);
}

void TileLine::Show(bool show) {
  if (eng::Object* o = m_object.get()) o->setActive(show);
}

void TileLinkManager::Init() {
  m_inUsedLink.reserve(10);
  m_linkPool.reserve(10);
  m_wanted.reserve(64);
  RegisterHandlers(true);
}

void TileLinkManager::OnRemove() { RegisterHandlers(false); }

void TileLinkManager::RegisterHandlers(bool add) {
  ManagerEvent& bus = GameEvents();
  auto reg = [&](auto id, auto method) {
    if (add) bus.AddEvent(id, this, method);
    else bus.RemoveEvent(id, this, method);
  };
  reg(ManagerEventID::TLM_SetEffectParent, &TileLinkManager::SetEffectParent);
  reg(ManagerEventID::TLM_ShowLink, &TileLinkManager::ShowLink);
  reg(ManagerEventID::TLM_ClearLink, &TileLinkManager::ClearLink);
  reg(ManagerEventID::GC_SetParentPos, &TileLinkManager::SetPos);
}

void TileLinkManager::SetEffectParent(eng::Object* parent) {
  m_parent = parent ? parent->weak() : eng::Weak<eng::Object>();
  eng::Object* tpl = LoadPackTemplate(Constant::BUNDLE_EFFECT, Constant::LINK_EFFECT, parent);
  if (!tpl) return;
  // The template stays hidden; DrawLink activates a segment only after placing it.
  tpl->setActive(false);
  m_lineTemplate = tpl->weak();
}

void TileLinkManager::SetPos(std::array<float, 3> pos) {
  if (eng::Object* parent = m_parent.get()) parent->setLocalPosition({pos[0], pos[1]});
}

void TileLinkManager::ShowLink(const std::vector<Dat_TileLinkParam>& param) {
  m_wanted.assign(param.begin(), param.end());
  // Walks backwards so that erasing entry i does not shift the entries still to be checked.
  for (std::size_t i = m_inUsedLink.size(); i-- > 0;) {
    TileLine* line = m_inUsedLink[i];
    const Dat_TileLinkParam key{line->starPos, line->endPos};
    // A pair that is already drawn is struck from the working copy, so what remains after the loop
    // is exactly what has to be drawn.
    if (std::erase(m_wanted, key) > 0) continue;
    Recycle(line);
    m_inUsedLink.erase(m_inUsedLink.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const Dat_TileLinkParam& entry : m_wanted) DrawLink(entry);
}

void TileLinkManager::DrawLink(const Dat_TileLinkParam& param) {
  TileLine* line = GetCache();
  if (!line) return;
  const CellPos cells[2] = {param.StartPos, param.EndPos};
  line->UpdateLine(cells, 2);
  m_inUsedLink.push_back(line);
  line->Show(true);
  if (const int step = TutorialStepOf(boardLinks().Level())) boardLinks().TutorialStep(step);
}

// Returns null only when the pool is empty and the template is gone; DrawLink then skips the
// segment.
TileLine* TileLinkManager::GetCache() {
  if (!m_linkPool.empty()) {
    TileLine* line = m_linkPool.back();
    m_linkPool.pop_back();
    return line;
  }
  eng::Object* tpl = m_lineTemplate.get();
  if (!tpl) return nullptr;
  m_allLines.push_back(std::make_unique<TileLine>(eng::clone(*tpl, m_parent.get())));
  return m_allLines.back().get();
}

// Does not take the line out of m_inUsedLink. The caller must do that, or the same line could be
// handed out while still listed as in use.
void TileLinkManager::Recycle(TileLine* link) {
  m_linkPool.push_back(link);
  link->Show(false);
}

void TileLinkManager::ClearLink() {
  for (TileLine* line : m_inUsedLink) Recycle(line);
  m_inUsedLink.clear();
}
