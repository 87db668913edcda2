#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace gfx {
class Bitmap;
}

// One cell of the strip: a name, the file it stands for and its picture.
struct ImageListItem {
    std::string name;
    std::string path;
    std::unique_ptr<gfx::Bitmap> picture;  // may be none: a white 4:3 cell
};

// A horizontal strip of square picture cells with one selected cell. All
// cells are rendered once into a strip image that every paint copies from.
class CImageListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr QRgb kBackground = 0xFF8D8D8D;
    // Orange at alpha 75 over the selected cell of the strip.
    static constexpr QRgb kSelectionTint = 0x4BFF4000;
    // The selected cell when the strip could not be built.
    static constexpr QRgb kSelectionFill = 0xFF008080;
    static constexpr int kCellInset = 2;

    explicit CImageListBox(QWidget* parent = nullptr);
    ~CImageListBox() override;

    // Ignored when width x height is 0; negative sides count as positive.
    void SetItemSize(int width, int height);
    int GetCellWidth() const { return cellWidth_; }
    int GetCellHeight() const { return cellHeight_; }
    // Appends the record (ignored when null) and selects the first item.
    void AddItem(std::unique_ptr<ImageListItem> item);
    int GetCount() const { return int(items_.size()); }
    const ImageListItem* GetItem(int index) const;
    // Renders every cell; call again after adding items.
    void BuildStripBitmap();
    bool HasStrip() const { return !strip_.isNull(); }
    // A non-negative index selects that item without scrolling; otherwise
    // the first item whose path is `fileName` exactly (case counts) becomes
    // the selection and the strip scrolls to it.
    void SelectItem(int index, const std::string& fileName = {});
    // The selection, and its path and picture when it is an item; otherwise
    // an empty path and `picture` left alone.
    void GetSelectedItem(int* index, std::string* path, const gfx::Bitmap** picture) const;
    // Brings the selection into the middle of the visible cells.
    void ScrollToSelection();
    void DeleteAllItems();

signals:
    // The user clicked a cell, which is now the selection.
    void ItemClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsItem(int index) const { return index >= 0 && index < GetCount(); }
    void DrawCell(QPainter& painter, int index, int x) const;
    void UpdateScrollRange();

    std::vector<std::unique_ptr<ImageListItem>> items_;
    int cellWidth_ = 1;
    int cellHeight_ = 1;
    int selection_ = -1;
    QImage strip_;
};
