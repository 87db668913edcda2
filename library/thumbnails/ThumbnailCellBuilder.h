#pragma once

#include <QImage>

#include <array>
#include <string>

// Where one list item's picture comes from.
enum class ThumbnailSourceKind {
    Placeholder,  // no file to read: the neutral placeholder
    Picture,      // an image file; a JPEG is decoded reduced towards the cell
    FrameFile,    // a ".dnf" frame file, decoded with its longer side the cell's
};

// How very elongated clipart is cut before it is fitted. The user's settings
// are read once per fill on the GUI thread, never per thumbnail on a worker.
struct ThumbnailCutRule {
    static constexpr int kDefaultFitInRatio = 15;
    static constexpr int kDefaultCropRatio = 5;

    int fitInRatio = kDefaultFitInRatio;
    int cropRatio = kDefaultCropRatio;

    // "FitInRatio" and "CropRatio" of the user's settings; a missing value or
    // 0 gives the default.
    static ThumbnailCutRule FromSettings();
};

// Everything one cell needs, taken on the GUI thread from the list item, so a
// worker builds the cell without reading the list, the model or the image
// database. Immutable once made; copy it freely between threads.
struct ThumbnailSource {
    ThumbnailSourceKind kind = ThumbnailSourceKind::Placeholder;
    std::string path;            // absolute; empty for the placeholder
    int cellSize = 0;            // S: the cell is S x S
    bool cutElongated = false;   // clipart lists cut pictures beyond cutRule.fitInRatio
    ThumbnailCutRule cutRule;
    bool dimmed = false;         // the item is in use: drawn at 30 % brightness

    // The source of an item of list `listType` whose picture file is `path`:
    // frame files by their extension in list type 4, the cut in type 3, the
    // placeholder for an empty path.
    static ThumbnailSource ForListItem(int listType, const std::string& path, int cellSize,
                                       const ThumbnailCutRule& cutRule, bool dimmed);
};

// Turns a source into its S x S cell: the picture (cut when the rule says so)
// fitted into the cell, never enlarged, centred at integer halves, dimmed by
// the colour matrix, flattened over opaque white. Pure QImage work: safe on
// any thread, touching no widget, model, QPixmap, database or lock.
class ThumbnailCellBuilder {
public:
    // Row-major 5 x 5, applied to a row vector (red, green, blue, alpha, 1)
    // of straight colour values from 0 to 1.
    using ColorMatrix = std::array<float, 25>;

    // Red, green and blue times 0.3 when dimmed, else unchanged; alpha kept.
    static ColorMatrix GetColorMatrix(bool dimmed);
    // Reads the source's file; an unreadable, missing or undecodable file
    // gives the placeholder's cell.
    static QImage Build(const ThumbnailSource& source);
    // The cell of a picture already decoded (a folder thumbnail build gives
    // one); a null picture gives the placeholder's cell. The source's path and
    // kind are not read.
    static QImage BuildFromPicture(const ThumbnailSource& source, const QImage& picture);
    // The picture the source names, as decoded for a cell of its size; null
    // when it cannot be read.
    static QImage LoadPicture(const ThumbnailSource& source);
    // The neutral picture of an item without its own.
    static QImage Placeholder();
};
