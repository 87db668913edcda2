/*
 * Checks that text survives a round trip through the system clipboard, and that no text, as after
 * clearing or with a picture, is reported differently from empty text.
 */
#include "platform/system/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Clipboard, TextComesAndGoesInUnicodeAndEndsAtItsFirstNul)
{
    ASSERT_TRUE(platform::Clipboard::SetText(u"één € 📷"));
    EXPECT_TRUE(platform::Clipboard::HasText());
    EXPECT_EQ(platform::Clipboard::GetText(), std::u16string(u"één € 📷"));

    // The length is given because the string would otherwise end at the inner NUL before it
    // reached the clipboard.
    ASSERT_TRUE(platform::Clipboard::SetText(std::u16string(u"a\0b", 3)));
    EXPECT_EQ(platform::Clipboard::GetText(), std::u16string(u"a"));
    ASSERT_TRUE(platform::Clipboard::SetText(u""));
    EXPECT_TRUE(platform::Clipboard::HasText()) << "empty text is still text";
    EXPECT_EQ(platform::Clipboard::GetText(), std::u16string());

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(platform::Clipboard::HasText());
    EXPECT_EQ(platform::Clipboard::GetText(), std::nullopt);
}

TEST(Clipboard, APictureIsNoText)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_FALSE(platform::Clipboard::HasText());
    EXPECT_EQ(platform::Clipboard::GetText(), std::nullopt);
    // The clipboard is shared, so the picture is removed again.
    QGuiApplication::clipboard()->clear();
}

}  // namespace
