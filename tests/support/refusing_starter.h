// SPDX-License-Identifier: GPL-3.0-or-later
// RefusingStarter: starts threads as the system would until a chosen start, which fails as a
// system out of threads (or out of memory for one) fails it, and so does every start after it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace carovana::testing {

struct RefusingStarter {
    int refused;  // the first start refused, counted from 1
    bool forWantOfMemory = false;
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);

    std::jthread operator()(std::function<void()> body) const {
        if (started->load() + 1 >= refused) {
            if (forWantOfMemory) throw std::bad_alloc();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        ++*started;
        return std::jthread(std::move(body));
    }
};

}  // namespace carovana::testing
