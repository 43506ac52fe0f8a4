#pragma once
#include <fcntl.h>

// The Linux release programs run on glibc 2.17 and later. On 32-bit ARM,
// glibc 2.28 gave fcntl a second version, for the 64-bit lock commands; the
// program asks fcntl only for descriptor and status flags, which the first
// version, in every glibc of 32-bit ARM, serves alike.
#if defined(__GLIBC__) && defined(__arm__)
__asm__(".symver fcntl,fcntl@GLIBC_2.4");
#endif
