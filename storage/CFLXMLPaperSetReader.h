#pragma once

#include "model/records/CFLPaperInfo.h"
#include "model/records/PaperLimits.h"
#include "storage/xml/CXMLReader.h"

#include <vector>

// Reader of the paper catalogue "paperSets.xml":
//
//   <paperSets widthMin="2032" widthMax="9144" heightMin="2032" heightMax="9144">
//     <paperInfo>
//       <paperId>2</paperId> <paperName>A4</paperName>
//       <sizeX>2100</sizeX> <sizeY>2970</sizeY> <unitType>1</unitType>
//       <windowsPaperId>9</windowsPaperId> <obdiPaperId>-1</obdiPaperId>
//       <printDpi>360</printDpi>
//     </paperInfo>
//     ...
//   </paperSets>
//
// The root's name is not checked; papers are the paperInfo elements anywhere
// below it, in document order, their values child elements in any order
// (sizes in 0.1 mm). All are required but unitType (0 when missing); the
// first incomplete paper ends the reading, keeping those before it.
//
// The limits are root attributes. A limit that is missing, not a number or
// not positive keeps the caller's value, and so does a pair whose minimum
// exceeds its maximum: read as 0, such a limit would refuse every paper the
// user defines.
class CFLXMLPaperSetReader : public CXMLReader {
public:
    // The manager passes the path of "paperSets.xml" in the program folder
    // and false.
    CFLXMLPaperSetReader(const char* fileName, bool namespaces);
    ~CFLXMLPaperSetReader() override;

    // 1 when the file was parsed and at least one paper was read: *papers is
    // then replaced by the papers in file order. 0 when it could not be
    // parsed or held no complete first paper: *papers is left as it was.
    // limits (null when the caller wants none) receives the usable limits of
    // a file that parsed.
    int ReadPaperSets(std::vector<CFLPaperInfo>* papers, PaperLimits* limits);

    int MakeItemFromDomTree(xercesc::DOMElement* root) override;

private:
    std::vector<CFLPaperInfo> papers_;
    PaperLimits* limits_ = nullptr;
};
