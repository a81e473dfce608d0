/* The contract between the program and the input-hook library (Hook.so): keyboard and
 * mouse-button events from the whole desktop, posted to one window. The library exports
 * exactly these seven entry points with C linkage; callers never use their results. */
#ifndef MIRAB_HOOK_H
#define MIRAB_HOOK_H

#include "mirab_hid_driver.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The message every event is posted as. For a key: wParam the virtual-key code, lParam
 * 0 for a press and 1 for a release; a held key repeats its press. For a mouse button:
 * wParam the button message (0x201/0x202 left down/up, 0x204/0x205 right, 0x207/0x208
 * middle, 0x20B/0x20C side), lParam 1 for the forward button (X button 9) and 2 for
 * the back button (X button 8), as the macro recording names them, else 0. The wheel, while allowed, posts 0x20A (vertical)
 * or 0x20E (horizontal) with lParam +120 or -120 per notch (up or right positive). */
#define MIRAB_HOOK_EVENT_MESSAGE 1034

/* Events go to that window from now on, and key reporting is switched on (no
 * enablehook(1) is needed); the program keeps the window alive until removehook and
 * removemousehook have returned. Without an X display or its RECORD extension it says
 * so once on stderr and changes nothing. Returns 1 when the state was taken, else 0. */
int32_t installhook(const MirabWindowHandle* window);
/* 1: key events are reported; 0: they are not. */
int32_t enablehook(int32_t on);
/* Key reporting ends; with mouse reporting off too, the window is forgotten. No key
 * event is posted after it returns. */
int32_t removehook(void);
/* Bound by the program, never called: installs the window without switching anything
 * on. */
int32_t installmousehook(const MirabWindowHandle* window);
/* 1: mouse-button events are reported; 0: they are not. Off until switched on. */
int32_t enablemousehook(int32_t on);
/* Mouse reporting ends; with key reporting off too, the window is forgotten. No event
 * is posted after it returns unless keys are still reported. */
int32_t removemousehook(void);
/* 0: no wheel events are reported; non-zero (the start): they are, while mouse buttons
 * are. */
int32_t mousewheelenable(int32_t on);

/* The library's capture thread runs only while an installed window wants keys or mouse
 * buttons; an idle program has none. */

typedef int32_t (*installhook_Fn)(const MirabWindowHandle*);
typedef int32_t (*enablehook_Fn)(int32_t);
typedef int32_t (*removehook_Fn)(void);
typedef int32_t (*installmousehook_Fn)(const MirabWindowHandle*);
typedef int32_t (*enablemousehook_Fn)(int32_t);
typedef int32_t (*removemousehook_Fn)(void);
typedef int32_t (*mousewheelenable_Fn)(int32_t);

#ifdef __cplusplus
}
#endif

#endif /* MIRAB_HOOK_H */
