#pragma once

#include <string>

// Whether a path lies in a job or template folder the program stores: a
// folder ending in ".JOB" holding a ".JOF" file, one ending in ".STF" holding
// a ".TOF" file, one ending in ".PTF" holding a ".TLX" file. Endings and the
// file inside are matched whatever their case ("x.job/x.jof" is a job
// folder), as folders made on Windows or by hand may carry any. Ancestors are tried from the
// nearest up to the root; the path itself counts only where the name says.

bool IsInsideJobFolder(const std::string& path);
bool IsInsideSetTemplateFolder(const std::string& path);
bool IsInsidePageTemplateFolder(const std::string& path);
// The path itself or one of its ancestors is a page-template folder.
bool IsPageTemplateFolderOrInside(const std::string& path);
// Where a save may not put a new job or template.
bool IsInsideJobOrTemplateFolder(const std::string& path);
// Where photos may not be moved from: their folder belongs to a stored job
// or template.
bool IsInJobOrTemplateFolder(const std::string& path);
