// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_diagram.h"

#include "diagram/diagram_file.h"
#include "diagram/space_time_diagram.h"

namespace carovana::cli {

// Redraws a finished headless run as a space-time diagram: the planned scene is rebuilt from the
// run's state and work, marked as having a run, and drawn with the run's events and Trascorso.
QByteArray RunDiagramFile(const HeadlessRun& run, PictureFormat format) {
    DiagramScene scene = PlannedScene(run.state, run.work);
    scene.hasRun = true;
    return DiagramFile(scene, DiagramRun{run.events.events(), run.work.Trascorso, 0}, format);
}

std::optional<WriteFailure> WriteRunDiagram(const HeadlessRun& run, const std::string& path, PictureFormat format) {
    const QByteArray bytes = RunDiagramFile(run, format);
    // An empty array means the encoding failed, so this returns before WriteWholeFile is handed
    // zero bytes for path.
    if (bytes.isEmpty()) return WriteFailure{WriteFailure::Kind::WriteFailed, "cannot draw the picture"};
    return WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace carovana::cli
