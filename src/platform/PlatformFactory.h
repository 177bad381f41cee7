#pragma once
// Factories that hand the core the OS implementation of its interfaces are declared
// beside each implementation (posix/, x11/, win32/).
