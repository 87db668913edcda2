#pragma once

// A text frame made from clipboard text has this size, in page units
// (10 x 15 mm), and the in-place editor is never smaller.
constexpr int kDefaultTextFrameWidth = 1000;
constexpr int kDefaultTextFrameHeight = 1500;
