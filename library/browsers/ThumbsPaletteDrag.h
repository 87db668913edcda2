#pragma once

class QListView;

// Dragging pictures from a work-palette list onto the page: the drag carries
// the palette's marker and nothing else, so what lands is always the
// palette's selection at the moment of the drop.
class ThumbsPaletteDrag {
public:
    explicit ThumbsPaletteDrag(QListView& list) : list_(list) {}

    ThumbsPaletteDrag(const ThumbsPaletteDrag&) = delete;
    ThumbsPaletteDrag& operator=(const ThumbsPaletteDrag&) = delete;

    // Lists of pictures for the page (types 1 to 4) and the photo list (0,
    // whose window runs the drag) may be dragged from.
    void FollowListType(int type);
    void Start();

private:
    QListView& list_;
};
