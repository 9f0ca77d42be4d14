#pragma once
// Cs_ScrollviewHelper: sits on the content node of a ScrollView (its first child). It
// centres the list on a chosen child with a spring motion and, with Use_WrapContent,
// hides the children lying more than one item outside the visible area. It keeps the
// shape of a wrap-around list (index range, keep-inside switch) but never moves
// children; only the content node moves.
//
// The clipping "panel" of a list is the ScrollView itself: its view_size rectangle,
// centred on the ScrollView node, is the visible area, and moving the list moves the
// content node inside it.
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace tr {

class Cs_ScrollviewHelper : public Behaviour {
public:
    // --- Settings (set by the layout) ----------------------------------------------
    int ItemSize = 100;          // item spacing along the list, canvas units
    bool hideInactive = false;   // skip inactive children when collecting
    int minIndex = 0, maxIndex = 0;  // equal: no index range
    float springStrength = 8;
    bool Use_WrapContent = false;    // enables the culling pass
    std::function<void()> onFinished;  // handed to each centring spring

    // --- State ---------------------------------------------------------------------
    Node* mTrans = nullptr;          // the content node (this behaviour's node)
    ScrollView* mPanel = nullptr;    // the clipping view above
    ScrollView* mScroll = nullptr;   // its scrolling (the same view in this UI kit)
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<NodeHandle> mChildren;  // collected children, in child order
    NodeHandle mCenteredObject;         // the child last centred on, or none
    bool keepInside = false;            // the last culling found a child out of range

    // --- Operations ----------------------------------------------------------------
    void CenterOn(Node* target);                   // a collected child; others clear mCenteredObject
    void CenterOn(int Index);                      // the child at that position of mChildren
    void CenterOn(Node* target, Vec2 panelCenter); // panelCenter in canvas space
    void SortBasedOnScrollMovement();              // (re)collects the children in child order
    bool CacheScrollView();                        // finds the view; false: no usable one
    void WrapContent();                            // the culling pass
    void OnMove(ScrollView* panel);                // the view's content moved
    // Moves the content so that 0 shows the first end of the list and 1 the last end
    // (not animated); the other axis stays.
    void SetDragAmount(float x, float y);
    Vec2 panel_center() const;                     // canvas point at the view's centre

    void on_enable() override;

private:
    void set_up();
    bool set_up_done_ = false;
    float axis_of(Vec3 p) const { return mHorizontal ? p.x : p.y; }
    bool content_extent(float& lo, float& hi) const;  // children's span along the axis
    // The content positions that show the list's first and its last end.
    bool end_positions(float& at_first, float& at_last) const;
    void recompute_bounds();
};

}  // namespace tr
