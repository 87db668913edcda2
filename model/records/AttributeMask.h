#pragma once

// What an item supports: one bit per attribute record or operation. An item
// states its mask; the trackers, commands, property dialogs and selection
// summaries refuse an attribute whose bit is missing. A selection supports the
// AND of its members' masks. Bits not listed are never set.
enum AttributeMask : int {
    kAttrFill = 0x1,                 // FillAttr
    kAttrStroke = 0x2,               // StrokeAttr
    kAttrRotate = 0x4,               // rotation by an angle
    kAttrFlip = 0x8,                 // the flip word
    kAttrShadow = 0x10,              // ShadowAttr
    kAttrTextStyle = 0x20,           // TextAttr
    kAttrTransparency = 0x40,
    kAttrPosition = 0x80,            // moving by coordinates
    kAttrSize = 0x100,               // resizing by coordinates
    kAttrBrightnessContrast = 0x1000,
    kAttrCrop = 0x2000,              // CropAttr
    kAttrCutOut = 0x4000,            // CutOutAttr
    kAttrSepiaMono = 0x8000,
    kAttrSoftEdge = 0x10000,
    kAttrColorBalance = 0x20000,
};
