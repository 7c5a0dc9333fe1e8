// The progress bar: its line for each share done, drawn on a terminal only, and iridomel-carte
// drawing it on a pseudo-terminal made here (never the test's own) unless --silencieux.
#include "commande/barre_avancement.h"

#include "tests/commun/dossier_temporaire.h"

#include <QImage>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using iridomel::commande::barre_voulue;
using iridomel::commande::ligne_barre;

extern char** environ;

namespace {

// A pseudo-terminal of the test's own: the master to read, the slave to give as a stream.
struct Terminal {
    int maitre = -1, esclave = -1;
    Terminal() {
        maitre = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (maitre >= 0 && ::grantpt(maitre) == 0 && ::unlockpt(maitre) == 0) {
            esclave = ::open(::ptsname(maitre), O_RDWR | O_NOCTTY | O_CLOEXEC);
        }
    }
    ~Terminal() {
        ::close(esclave);
        ::close(maitre);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    // What has been written to the slave so far.
    std::string lu() const {
        std::string t;
        char tampon[4096];
        pollfd p{maitre, POLLIN, 0};
        while (::poll(&p, 1, 200) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(maitre, tampon, sizeof tampon);
            if (n <= 0) {
                break;
            }
            t.append(tampon, std::size_t(n));
        }
        return t;
    }
};

TEST(BarreAvancement, LigneDeChaquePart) {
    const struct {
        int millemes;
        std::string ligne;
    } cas[] = {
        {0, "\riridomel-carte [                              ]   0 %"},
        {505, "\riridomel-carte [###############               ]  50 %"},
        {1000, "\riridomel-carte [##############################] 100 %"},
        {-3, "\riridomel-carte [                              ]   0 %"},
        {4000, "\riridomel-carte [##############################] 100 %"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ligne_barre("iridomel-carte", c.millemes), c.ligne) << c.millemes;
    }
}

TEST(BarreAvancement, SurUnTerminalSeulement) {
    const Terminal t;
    ASSERT_GE(t.esclave, 0);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    EXPECT_TRUE(barre_voulue(false, t.esclave));
    EXPECT_FALSE(barre_voulue(true, t.esclave));
    EXPECT_FALSE(barre_voulue(false, tube[1]));
    ::close(tube[0]);
    ::close(tube[1]);
}

TEST(BarreAvancement, IridomelCarteSurUnTerminal) {
    DossierTemporaire dossier;
    const std::string photo = (dossier.chemin() / "p.png").string();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(qRgb(200, 120, 60));
    ASSERT_TRUE(image.save(QString::fromStdString(photo)));
    for (const bool silencieux : {false, true}) {
        const Terminal t;
        ASSERT_GE(t.esclave, 0);
        std::vector<std::string> arguments{IRIDOMEL_CARTE, "--image", photo, "--sortie",
                                           (dossier.chemin() / "c.tif").string()};
        if (silencieux) {
            arguments.emplace_back("--silencieux");
        }
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, t.esclave, 2);
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int statut = 0;
        ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        const std::string lu = t.lu();
        if (silencieux) {
            EXPECT_EQ(lu, "");
        } else {
            // The terminal turns the line's end into "\r\n".
            EXPECT_TRUE(lu.starts_with("\riridomel-carte [")) << lu;
            EXPECT_TRUE(lu.ends_with("] 100 %\r\n")) << lu;
        }
    }
}

} // namespace
