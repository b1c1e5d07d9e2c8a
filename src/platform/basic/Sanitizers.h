#pragma once
// Which sanitizer the build runs under, for the few places that must know:
// VQ_ADDRESS_SANITIZER, VQ_THREAD_SANITIZER (gcc and clang name them apart).
#if defined(__SANITIZE_ADDRESS__)
#define VQ_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define VQ_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(VQ_ADDRESS_SANITIZER)
#define VQ_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer) && !defined(VQ_THREAD_SANITIZER)
#define VQ_THREAD_SANITIZER 1
#endif
#endif
