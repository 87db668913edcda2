#pragma once

// The last error of an image database. Only the photo selection, the output
// paths and the job manager read it; the user never sees a code.
enum ImageDBError : int {
    kImageDBOk = 0,
    kImageDBImportFailed = 3,
    kImageDBPathUnresolved = 5,
    kImageDBNoRecord = 6,
    kImageDBNoList = 7,
    kImageDBNoLocator = 9,
    kImageDBNoRecordInList = 11,
    kImageDBNoFileInfo = 12,
    kImageDBNoMemory = 13,
    kImageDBNoCommittedFolder = 16,
    kImageDBListEmpty = 17,
    kImageDBThumbnailNotRotated = 19,
    kImageDBEditThumbnailNotRotated = 20,
    kImageDBOriginalNotRotated = 21,
    kImageDBThumbnailNotCommitted = 22,
    kImageDBEditThumbnailNotCommitted = 23,
    kImageDBOriginalNotCommitted = 24,
    kImageDBEmptyImage = 25,
    kImageDBImageTooLarge = 26,
    kImageDBOriginalNotStored = 27,
    kImageDBThumbnailNotSaved = 28,
    kImageDBColourFormat = 29,
    // A change asked for from an event pumped by a long operation of the
    // same database; the operation goes on, the change is refused.
    kImageDBBusy = 30,
    // Also: a file could not be written (Save).
    kImageDBFileNotWritten = 31,
};
