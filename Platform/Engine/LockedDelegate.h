#pragma once
// LockedDelegate<void(Args...)>: a Delegate (see Delegate.h, same interface
// and rules) whose Add, Remove, Invoke and queries are safe from any thread.
// Changes are made under a lock on a fresh copy of the list; Invoke takes the
// current list under the lock and calls the handlers outside it, so a handler
// may subscribe or unsubscribe (itself included) without deadlock. Handlers
// run on the thread that calls Invoke.
//
//   LockedDelegate<void(const std::string&)> onRevoked;   // raised from the Java thread
//   onRevoked.Add(this, &Game::Revoked);

#include <mutex>

#include "Platform/Engine/Delegate.h"

namespace Platform::Engine {

template <class Signature>
using LockedDelegate = BasicDelegate<Signature, std::mutex>;

}  // namespace Platform::Engine
