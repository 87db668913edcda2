#pragma once

// A folder of the job store on disk, written by the storage's own job file
// writer: jobs with pages, paper and a first-page thumbnail of one colour,
// and set templates beside them.

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/FileWriteModes.h"
#include "model/records/JobPaperInfo.h"
#include "storage/XmlStorageServices.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <string>

namespace jobstore {

struct StoredJob {
    std::string container;  // e.g. "Reis.JOB"
    std::string file;       // e.g. "Reis.JOF"
    int pages = 1;
    int width = 21000;
    int height = 29700;
    // Without a valid colour the first page has no thumbnail.
    QColor thumbnail = QColor(200, 30, 30);
};

inline std::string PageThumbnail(int page)
{
    return "PageContents\\00" + std::to_string(page) + ".JPF\\pageThumbnail.jpg";
}

// Writes the job's file (the job or template writer by `kind`) and its first
// page's thumbnail; the path of the file written.
inline std::string WriteJob(const std::string& folder, const StoredJob& wanted, int kind = kJobWriteJob)
{
    const std::string container = folder + "/" + wanted.container;
    QDir().mkpath(QString::fromStdString(container + "/PageContents/000.JPF"));
    CFLAttrJob job;
    job.SetFromJobFilePath((container + "/" + wanted.file).c_str());
    const JobPaperInfo paper{wanted.width, wanted.height, "A4", kPaperPortrait, kViewSinglePage, 1};
    job.SetPaperInfo(&paper);
    for (int i = 0; i < wanted.pages; ++i) {
        CFLAttrPage page;
        page.SetXmlFilePath(("PageContents\\00" + std::to_string(i) + ".JPF\\pageInfo.JLX").c_str());
        if (i > 0 || wanted.thumbnail.isValid())
            page.SetThumbFilePath(PageThumbnail(i).c_str());
        job.AddPage(page, -1);
    }
    if (kind == kJobWriteTemplate) {
        job.GetTemplateAttr()->SetPath(CFLString(container.c_str()));
        job.GetTemplateAttr()->SetName(CFLString(wanted.container.substr(0, wanted.container.find('.')).c_str()));
    }
    const std::string path = container + "/" + wanted.file;
    XmlStorageServices().WriteJobFile(path, &job, kind);
    if (wanted.thumbnail.isValid()) {
        QImage picture(48, 36, QImage::Format_RGB32);
        picture.fill(wanted.thumbnail);
        picture.save(QString::fromStdString(container + "/PageContents/000.JPF/pageThumbnail.jpg"), "JPG", 100);
    }
    return path;
}

inline std::string WriteJob(const std::string& folder, const std::string& name, QColor colour = QColor(200, 30, 30),
                            int pages = 1)
{
    StoredJob wanted;
    wanted.container = name + ".JOB";
    wanted.file = name + ".JOF";
    wanted.thumbnail = colour;
    wanted.pages = pages;
    return WriteJob(folder, wanted);
}

inline void WriteBytes(const std::string& path, const char* bytes)
{
    QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

}  // namespace jobstore
