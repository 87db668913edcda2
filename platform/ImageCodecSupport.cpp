/*
 * Turns libjpeg's fatal errors into a longjmp to the caller's setjmp, and silences the messages of
 * libjpeg, libtiff and Exiv2.
 */
#include "platform/ImageCodecSupport.h"

#include <exiv2/exiv2.hpp>
#include <tiffio.h>

namespace platform {

namespace {

[[noreturn]] void JumpOnJpegError(j_common_ptr info)
{
    // Works only while manager is the first member of JpegErrorTrap, as libjpeg hands back just
    // the jpeg_error_mgr pointer it was given.
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* SetUpJpegErrorTrap(JpegErrorTrap* trap)
{
    jpeg_error_mgr* manager = jpeg_std_error(&trap->manager);
    manager->error_exit = JumpOnJpegError;
    manager->output_message = IgnoreJpegMessage;
    return manager;
}

void SilenceTiffMessages()
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

void MuteExiv2Messages()
{
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

}  // namespace platform
