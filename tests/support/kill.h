#pragma once

#include <functional>

namespace Orvalis::test {

enum class Ending { Killed, Finished, CannotTrace };

/// Runs `work` in a child process and kills it the `stops`th time that it enters or leaves a system call, counted from
/// where it calls `begin`. A child that fails by itself, by a status or a signal, is a test failure. The calling
/// process must have no runtime and no other threads.
Ending KillAfter(int stops, const std::function<void(const std::function<void()>& begin)>& work);

/// Runs `work` in a child process and kills it once it calls `ready`, which does not return; before the kill,
/// `meanwhile` runs here, beside the child that still holds all it made. False if the child ended or threw before it
/// got there, and then `meanwhile` does not run. The calling process must have no runtime and no other threads.
bool KillWhenReady(const std::function<void(const std::function<void()>& ready)>& work,
                   const std::function<void()>& meanwhile = {});

}  // namespace Orvalis::test
