#include "Platform/Net/Detail/SharedCurlState.h"

namespace Platform::Net::Detail {

SharedCurlState::SharedCurlState() : share_(curl_share_init()) {
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, static_cast<void*>(this));
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

SharedCurlState::~SharedCurlState() { curl_share_cleanup(share_); }

void SharedCurlState::Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<SharedCurlState*>(user)->MutexFor(data).lock();
}

void SharedCurlState::Unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<SharedCurlState*>(user)->MutexFor(data).unlock();
}

std::mutex& SharedCurlState::MutexFor(curl_lock_data data) {
    return mutexes_[static_cast<std::size_t>(data) % mutexes_.size()];
}

}  // namespace Platform::Net::Detail
