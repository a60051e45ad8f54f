// Measures the Windows game clock as the game runs it: ticks at an interval, taken by a window's
// message loop, first in the program's own loop and then inside a modal dialog's. Prints the
// spacing of the ticks in each, as "<loop> ticks <n> mean <ms> p99 <ms> p99_stray <ms> worst_stray
// <ms>", a stray being how far one spacing is from the interval (as the Qt clock's bench has it).
// Usage: clock_probe [INTERVAL_MS [TICKS]]

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "win32/TickClock.h"

namespace {

using glimmertail::TickClock;

constexpr UINT TickMessage = WM_APP + 1;

struct Probe {
    TickClock* clock = nullptr;
    std::vector<std::int64_t> arrivals;
    std::size_t wanted = 0;
    HWND dialog = nullptr;  // a modal dialog waiting for the ticks, if any
};

Probe probe;

std::int64_t Now() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LRESULT CALLBACK TickWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TickMessage && probe.clock->Take(wParam)) {
        probe.arrivals.push_back(Now());
        if (probe.arrivals.size() >= probe.wanted) {
            if (probe.dialog != nullptr) {
                ::EndDialog(probe.dialog, IDOK);
            } else {
                ::PostQuitMessage(0);
            }
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK WaitingDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        probe.dialog = dialog;
        return TRUE;
    }
    return FALSE;
}

void Report(const char* loop, double interval) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> spacing;
    for (std::size_t i = 1; i < probe.arrivals.size(); ++i) {
        spacing.push_back(static_cast<double>(probe.arrivals[i] - probe.arrivals[i - 1]) * 1000.0 /
                          static_cast<double>(frequency.QuadPart));
    }
    if (spacing.empty()) {
        std::printf("%s ticks 0\n", loop);
        return;
    }
    double sum = 0;
    std::vector<double> strays;
    for (const double gap : spacing) {
        sum += gap;
        strays.push_back(std::abs(gap - interval));
    }
    std::vector<double> sorted = spacing;
    std::sort(sorted.begin(), sorted.end());
    std::sort(strays.begin(), strays.end());
    const auto p99 = [](const std::vector<double>& values) {
        const auto at =
            static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
        return values[at - 1];
    };
    std::printf("%s ticks %zu mean %.3f p99 %.3f p99_stray %.3f worst_stray %.3f\n", loop,
                spacing.size(), sum / static_cast<double>(spacing.size()), p99(sorted), p99(strays),
                strays.back());
}

}  // namespace

int main(int argc, char** argv) {
    const auto interval = static_cast<std::uint32_t>(argc > 1 ? std::atoi(argv[1]) : 25);
    probe.wanted = static_cast<std::size_t>(argc > 2 ? std::atoi(argv[2]) : 400);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TickWindow;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ClockProbe";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowW(L"ClockProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    TickClock clock(window, TickMessage);
    probe.clock = &clock;

    clock.Run(interval);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    Report("main-loop", interval);

    // The same through a modal dialog's own loop, as when About is up during play.
    probe.arrivals.clear();
    std::vector<WORD> dialog(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    reinterpret_cast<DLGTEMPLATE*>(dialog.data())->style = WS_POPUP;
    clock.Run(interval);
    ::DialogBoxIndirectParamW(windowClass.hInstance,
                              reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr,
                              WaitingDialog, 0);
    Report("modal-loop", interval);
    clock.Stop();
    return 0;
}
