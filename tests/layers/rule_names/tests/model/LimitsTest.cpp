// Tests are not product sources.
constexpr int kMaxPhotoFrames = 25;
