// The engine has no C run time (nothing may run before its entry routine, and it is mapped by
// the program's own loader, which runs no run-time start-up): the few memory routines that the
// compiler calls for copies and zeroing are here.
#include <stddef.h>

extern "C" {

void* memset(void* target, int value, size_t length)
{
    auto* bytes = static_cast<unsigned char*>(target);
    while (length--)
        *bytes++ = (unsigned char)value;
    return target;
}

void* memcpy(void* target, const void* source, size_t length)
{
    auto* to = static_cast<unsigned char*>(target);
    auto* from = static_cast<const unsigned char*>(source);
    while (length--)
        *to++ = *from++;
    return target;
}

void* memmove(void* target, const void* source, size_t length)
{
    auto* to = static_cast<unsigned char*>(target);
    auto* from = static_cast<const unsigned char*>(source);
    if (to < from)
        return memcpy(target, source, length);
    while (length--)
        to[length] = from[length];
    return target;
}

int memcmp(const void* first, const void* second, size_t length)
{
    auto* a = static_cast<const unsigned char*>(first);
    auto* b = static_cast<const unsigned char*>(second);
    for (; length; --length, ++a, ++b)
        if (*a != *b)
            return *a < *b ? -1 : 1;
    return 0;
}

}  // extern "C"
