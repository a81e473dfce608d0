/* The extra entry points of the fake driver libraries that the device tests build. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Called for every entry point with the link number the library was built for, the
 * entry point's name, its integer arguments and, for SetFeature, the report bytes. */
typedef void (*FakeDriverRecorder)(void* context, int link, const char* call, const int32_t* args,
                                   int argCount, const uint8_t* bytes, int32_t length);

/* Resets the library: what it records to, what Open_FeatureDevice and SetFeature return. */
typedef void (*FakeDriver_Setup_Fn)(FakeDriverRecorder recorder, void* context, int32_t openResult,
                                    int32_t setFeatureResult);

/* Posts through the window given to Open_DevMonitor, as the monitor thread would. */
typedef void (*FakeDriver_PostStatus_Fn)(uint32_t status);
typedef void (*FakeDriver_PostArrival_Fn)(uintptr_t flag);

/* The next count calls of SetFeature fail (return 0), whatever Setup said. */
typedef void (*FakeDriver_FailNext_Fn)(int32_t count);

#ifdef __cplusplus
}
#endif
