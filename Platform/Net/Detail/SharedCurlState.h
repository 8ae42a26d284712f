#pragma once
// DNS answers and TLS sessions, shared by the multi handles of all network
// threads (connections stay with the thread that opened them). libcurl locks
// the shared data through the lock callbacks below: one mutex per kind of
// shared data, taken by whichever network thread uses it. Made and destroyed by
// the network pool, which outlives every transfer that names it.

#include <curl/curl.h>

#include <array>
#include <mutex>

namespace Platform::Net::Detail {

class SharedCurlState {
public:
    SharedCurlState();
    ~SharedCurlState();
    SharedCurlState(const SharedCurlState&) = delete;
    SharedCurlState& operator=(const SharedCurlState&) = delete;

    CURLSH* Handle() const { return share_; }

private:
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user);
    static void Unlock(CURL*, curl_lock_data data, void* user);
    std::mutex& MutexFor(curl_lock_data data);

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

}  // namespace Platform::Net::Detail
