#pragma once

#include <string>

// Where the program's shipped files are. Every getter empties its output
// first; a content folder that the machine settings do not name stays empty.

// The install folder (FOLIMO_INSTALL_DIR, the build tree's copy of the
// resources, or <prefix>/share/folimo).
bool GetSysFolder(std::string* out);
// The install folder followed by "/Help/Index.htm", "/Readme.txt" or
// "/FOLIMO2.PDF".
void GetHelpIndexPath(std::string* out);
void GetReadmePath(std::string* out);
void GetManualPath(std::string* out);

// The content folders named in the machine settings; a relative name lies in
// the install folder.
bool GetPageTemplateFolder(std::string* out);
bool GetSetTemplateFolder(std::string* out);
bool GetClipartFolder(std::string* out);
bool GetMovieFolder(std::string* out);
bool GetShapeDbFolder(std::string* out);
bool GetShapeDbFolderString(std::string* out);
bool GetCdrFolder(std::string* out);

// "FLCdTmp" in the install-time work folder, or in the user's work folder
// when the installation names none.
void GetCdTempFolder(std::string* out);
// The desktop's CD burning staging folder; Linux desktops have none.
void GetCdBurnAreaFolder(std::string* out);
bool HasCdBurnArea();

// The print-layout agent library lies in the install folder.
bool IsOrpAgentInstalled();
// The machine settings hold the "TEMPLATE DATA" key.
bool HasTemplateDataKey();
