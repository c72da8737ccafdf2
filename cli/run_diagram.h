// SPDX-License-Identifier: GPL-3.0-or-later
// RunDiagram: the space-time diagram of a finished headless run, written as its file name says.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>

#include "cli/headless_run.h"
#include "files/picture_format.h"
#include "files/whole_file.h"

namespace carovana::cli {

// The diagram's bytes in format: the plan dashed, the run's lines over it to the end. Empty when the
// toolkit could not encode it. Needs an application object for the fonts.
QByteArray RunDiagramFile(const HeadlessRun& run, PictureFormat format);

// The plan dashed, the run's lines over it to the end, in format (the options read it from path's
// extension), through the one writer: whole or not at all.
std::optional<WriteFailure> WriteRunDiagram(const HeadlessRun& run, const std::string& path, PictureFormat format);

}  // namespace carovana::cli
