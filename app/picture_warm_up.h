// SPDX-License-Identifier: GPL-3.0-or-later
// PictureWarmUp: loads the toolkit's image format plugins on a thread of its own while the main
// window is laid out. The style's first picture, drawn before the window is shown, would load
// them on the way, and that is a millisecond or more of the start.
#pragma once

#include <thread>

namespace carovana::app {

class PictureWarmUp {
public:
    // Made once the application object exists: the plugins are found on its library paths.
    PictureWarmUp();
    ~PictureWarmUp();
    PictureWarmUp(const PictureWarmUp&) = delete;
    PictureWarmUp& operator=(const PictureWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace carovana::app
