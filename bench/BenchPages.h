#pragma once

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/records/JobPaperInfo.h"

#include <QImage>

#include <sys/resource.h>

#include <memory>
#include <utility>

// What the benchmarks of page drawing set up alike.

// The process's minor page faults so far: memory it touched for the first
// time, which costs as much as the work on it at these sizes.
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A photo-like picture: smooth gradients with a fine pattern over them, so
// that neighbouring pixels differ and a JPEG coder has real work.
inline QImage MakePhotoLikeImage(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[3 * x] = static_cast<uchar>(x * 223 / width + ((x ^ y) & 31));
            line[3 * x + 1] = static_cast<uchar>(y * 223 / height + ((x + seed) & 31));
            line[3 * x + 2] = static_cast<uchar>((seed * 53 + (x + y) / 16) % 256);
        }
    }
    return image;
}

// Opens a job of one page of the paper size and makes the page current;
// false when the controller refuses it.
inline bool OpenOnePageJob(CFLJobController* controller, int width, int height)
{
    auto attributes = std::make_unique<CFLAttrJob>();
    attributes->InsertPage(std::make_unique<CFLPage>(), -1);
    JobPaperInfo paper;
    paper.width = width;
    paper.height = height;
    attributes->SetPaperInfo(&paper);
    return controller->OpenJob(std::move(attributes)) && controller->SelectPage(0);
}
