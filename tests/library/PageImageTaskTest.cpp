#include "library/thumbnails/PageImageTask.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A red page thumbnail and a small blue page-list picture made from it
// earlier.
class PageImageTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::red);
        ASSERT_TRUE(page.save(thumbnail, "JPEG", 95));
        QImage old(20, 20, QImage::Format_RGB32);
        old.fill(Qt::blue);
        ASSERT_TRUE(old.save(target, "JPEG", 95));
    }

    QTemporaryDir folder;
    const QString thumbnail = folder.filePath(QStringLiteral("page.jpg"));
    const QString target = folder.filePath(QStringLiteral("0.jpg"));
};

// A page picture made again replaces the old one in one step and leaves no
// part file beside it.
TEST_F(PageImageTaskTest, AMadePictureReplacesTheOldOneWhole)
{

    int published = 0;
    ASSERT_TRUE(PageImageTask::MakePageImage(thumbnail.toStdString(), target.toStdString(),
                                             [&](const std::function<bool()>& replace) {
                                                 ++published;
                                                 return replace();
                                             }));
    EXPECT_EQ(published, 1);
    const QImage made(target);
    ASSERT_FALSE(made.isNull());
    EXPECT_LE(made.width(), 160);
    EXPECT_LE(made.height(), 120);
    EXPECT_GT(made.width(), 20);
    EXPECT_GT(qRed(made.pixel(made.width() / 2, made.height() / 2)), 200);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << QDir(folder.path()).entryList().join(',').toStdString();
}

// A refused publication keeps the old picture and removes the part file.
TEST_F(PageImageTaskTest, ARefusedPublicationKeepsTheOldPicture)
{

    EXPECT_FALSE(PageImageTask::MakePageImage(thumbnail.toStdString(), target.toStdString(),
                                              [](const std::function<bool()>&) { return false; }));
    EXPECT_EQ(QImage(target).width(), 20);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
