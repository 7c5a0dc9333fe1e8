// Start-up time of a program on an X server, seen from outside: the time from just before the
// program is started to the moment its top-level window is mapped, and to the moment a window
// takes a given title. The program is stopped once the title shows (or after a time limit).
//
//   mesure_demarrage <title> <seconds> <program> [arguments...]
//
// Run by hand under xvfb-run with no window manager, so that top-level windows are children
// of the root window. Prints one line: "carte <ms> titre <ms>" (-1 for what did not happen).
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using horloge = std::chrono::steady_clock;

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    const xcb_intern_atom_cookie_t demande =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, demande, nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

std::string propriete_texte(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nom) {
    const xcb_get_property_cookie_t demande =
        xcb_get_property(c, 0, w, nom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, demande, nullptr);
    std::string texte;
    if (r != nullptr) {
        const int n = xcb_get_property_value_length(r);
        texte.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<std::size_t>(n));
    }
    std::free(r);
    return texte;
}

double millisecondes(horloge::time_point depuis) {
    return std::chrono::duration<double, std::milli>(horloge::now() - depuis).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <titre> <secondes> <programme> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string titre = argv[1];
    const double limite_ms = std::atof(argv[2]) * 1000.0;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "pas de serveur X\n");
        return 2;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t sous_structure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &sous_structure);
    const xcb_atom_t wm_name = XCB_ATOM_WM_NAME;
    const xcb_atom_t net_wm_name = atome(c, "_NET_WM_NAME");
    xcb_flush(c);

    const horloge::time_point depart = horloge::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execvp(argv[3], argv + 3);
        std::_Exit(127);
    }

    double carte = -1.0;
    double vu_titre = -1.0;
    const std::uint32_t proprietes = XCB_EVENT_MASK_PROPERTY_CHANGE;
    pollfd attente{xcb_get_file_descriptor(c), POLLIN, 0};
    while (vu_titre < 0.0 && millisecondes(depart) < limite_ms) {
        poll(&attente, 1, 10);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const auto genre = static_cast<std::uint8_t>(e->response_type & 0x7F);
            if (genre == XCB_CREATE_NOTIFY) {
                const auto* cree = reinterpret_cast<xcb_create_notify_event_t*>(e);
                xcb_change_window_attributes(c, cree->window, XCB_CW_EVENT_MASK, &proprietes);
                xcb_flush(c);
                if (propriete_texte(c, cree->window, net_wm_name) == titre ||
                    propriete_texte(c, cree->window, wm_name) == titre) {
                    vu_titre = millisecondes(depart);
                }
            } else if (genre == XCB_MAP_NOTIFY && carte < 0.0) {
                carte = millisecondes(depart);
            } else if (genre == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                if ((p->atom == wm_name || p->atom == net_wm_name) &&
                    propriete_texte(c, p->window, p->atom) == titre) {
                    vu_titre = millisecondes(depart);
                }
            }
            std::free(e);
        }
    }
    kill(enfant, SIGTERM);
    int etat = 0;
    waitpid(enfant, &etat, 0);
    xcb_disconnect(c);
    std::printf("carte %.1f titre %.1f\n", carte, vu_titre);
    return vu_titre < 0.0 ? 1 : 0;
}
