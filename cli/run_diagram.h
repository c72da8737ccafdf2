// RunDiagram: the space-time diagram of a finished headless run, written as its file name says.
#pragma once

#include <optional>
#include <string>

#include "cli/headless_run.h"
#include "files/picture_format.h"
#include "files/whole_file.h"

namespace carovana::cli {

// The plan dashed, the run's lines over it to the end, in format (the options read it from path's
// extension), through the one writer: whole or not at all.
std::optional<WriteFailure> WriteRunDiagram(const HeadlessRun& run, const std::string& path, PictureFormat format);

}  // namespace carovana::cli
