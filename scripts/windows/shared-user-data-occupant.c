/* Loaded into Wine's loader (LD_PRELOAD) by scripts/windows/test-wine-start:
   takes the page at which Windows keeps its shared user data, as the
   kernel's randomly placed heap sometimes does, before Wine maps it. Acts
   only in the process whose name contains OCCUPANT_IN, and appends to the
   file OCCUPANT_REPORT whether the page was free ("taken") or already
   reserved ("reserved"). */
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

__attribute__((constructor)) static void TakeSharedUserData(void) {
    const char* in = getenv("OCCUPANT_IN");
    const char* report = getenv("OCCUPANT_REPORT");
    if (!in || !report || !strstr(program_invocation_name, in))
        return;
    void* page = mmap((void*)0x7ffe0000, 4096, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    FILE* f = fopen(report, "a");
    if (f) {
        fputs(page == (void*)0x7ffe0000 ? "taken\n" : "reserved\n", f);
        fclose(f);
    }
}
