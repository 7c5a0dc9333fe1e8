#pragma once
// A progress bar on standard error, for a program whose work takes seconds: drawn only on a
// terminal, redrawn in place from a thread of its own, never in a file or a pipe.
#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace iridomel::commande {

// Whether a bar is drawn: fd is a terminal and the user has not asked for silence.
bool barre_voulue(bool silencieux, int fd);

// The line for millemes thousandths done (clipped to 0..1000), begun with a carriage return so
// that each one covers the last: "\riridomel-carte [##########          ]  50 %".
std::string ligne_barre(std::string_view programme, int millemes);

// While it lives, redraws every tenth of a second on standard error the share of work that
// avancement holds (thousandths, written by the working threads); on destruction draws the
// last and ends the line. Inactive, it draws nothing and starts no thread.
class BarreAvancement {
public:
    BarreAvancement(bool active, std::string_view programme, const std::atomic<int>& avancement);
    ~BarreAvancement();
    BarreAvancement(const BarreAvancement&) = delete;
    BarreAvancement& operator=(const BarreAvancement&) = delete;

private:
    std::string programme_;
    const std::atomic<int>& avancement_;
    std::atomic<bool> fini_{false};
    std::jthread fil_;
};

} // namespace iridomel::commande
