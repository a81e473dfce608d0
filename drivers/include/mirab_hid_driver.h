/* The contract between the program and the two HID driver libraries
 * (hiddriver_1.so: the wireless receiver, hiddriver_2.so: the charging cable).
 * Both export exactly these seven entry points with C linkage; integers are 32-bit. */
#ifndef MIRAB_HID_DRIVER_H
#define MIRAB_HID_DRIVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A window the library may post messages to, from any thread. The program owns it and
 * keeps it alive from Open_DevMonitor until Close_DevMonitor has returned; post() must
 * not block. */
typedef struct MirabWindowHandle {
    void* context;
    void (*post)(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);
} MirabWindowHandle;

/* Which device the other entry points address: vendor 0x1D57, product 0xFA60 (receiver)
 * or 0xFA61 (cable). Returns non-zero. */
int32_t Set_VIDPID(int32_t vendorId, int32_t productId);

/* Starts watching the device. The library then posts to the window:
 *  - statusMessage with a 32-bit status word: high 16 bits in wParam, low 16 bits in
 *    the low 16 bits of lParam;
 *  - arrivalMessage with wParam 1 when the device arrived, 0 when it was removed.
 * Returns non-zero when the monitor runs. */
int32_t Open_DevMonitor(const MirabWindowHandle* window, int32_t statusMessage,
                        int32_t arrivalMessage);

/* Stops the monitor; no message is posted after it returns. Returns non-zero. */
int32_t Close_DevMonitor(void);

/* Opens the device for feature reports; non-zero means the link is up. */
int32_t Open_FeatureDevice(void);

/* Closes the device. Returns non-zero. */
int32_t Close_FeatureDevice(void);

/* Sends one feature report; byte 0 is the report id, length 4..129.
 * Non-zero means sent. */
int32_t SetFeature(const uint8_t* report, int32_t length);

/* Reads one feature report whose id is in report[0]; bound by the program, not called.
 * Returns the number of bytes read, 0 on failure. */
int32_t GetFeature(uint8_t* report, int32_t length);

typedef int32_t (*Set_VIDPID_Fn)(int32_t, int32_t);
typedef int32_t (*Open_DevMonitor_Fn)(const MirabWindowHandle*, int32_t, int32_t);
typedef int32_t (*Close_DevMonitor_Fn)(void);
typedef int32_t (*Open_FeatureDevice_Fn)(void);
typedef int32_t (*Close_FeatureDevice_Fn)(void);
typedef int32_t (*SetFeature_Fn)(const uint8_t*, int32_t);
typedef int32_t (*GetFeature_Fn)(uint8_t*, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* MIRAB_HID_DRIVER_H */
