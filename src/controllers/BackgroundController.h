#pragma once

#include "support/Connectivity.h"
#include "support/ReceivePort.h"
#include "support/RequestMap.h"
#include "support/SendPort.h"
#include "support/Worker.h"

#include <QString>
#include <chrono>

namespace kelmaro {

// What the projects trigger worker is started with: the request (always empty) and where to post it.
struct ParametroProyectos {
    RequestMap map;
    SendPort sendPort;
};

// What the base-data trigger worker is started with: the collars to download (HoleId -> true).
struct ParametroDatosBase {
    RequestMap map;
    SendPort sendPort;
};

// What the connection worker is started with. Everything it uses is copied in, nothing shared.
struct ParametroConexion {
    SendPort sendPort;
    QString host;
    std::chrono::milliseconds interval{3000};
    Connectivity::Resolver resolver;
};

// The process-wide background machinery: the status values every screen may show, the message
// ports whose listeners (the start-up page's handlers) run the downloads on the event loop, the
// connection worker and the projects and base-data trigger workers. Status values, handles and
// ports are used on the event loop only; workers reach it only through the ports.
class BackgroundController {
public:
    BackgroundController() = delete;

    // 1 connected, 0 not connected (the start value).
    inline static int conexion = 0;
    // The base-data download: 1 running, 0 done or idle (the start value), 2 failed.
    inline static int datosBase = 0;
    // The projects download: -1 never run (the start value), 1 running, 0 done, 2 failed.
    static int projects();
    static void setProjects(int value);
    // How many projects downloads have started (the value set to 1) since the process started:
    // a watch that polls the value can tell that a download ran between two of its looks.
    static int projectsRuns();

    // The ports, each created on first use and never closed. The connection port carries a bool,
    // the others a RequestMap.
    static ReceivePort& receivePortConexion();
    static ReceivePort& receivePortProjects();
    static ReceivePort& receivePortDatosBase();

    // Stops the connection worker, if any, and starts a new one that resolves the look-up host
    // (Connectivity::checkHost) with Connectivity::resolver every connectionInterval and posts
    // whether the machine is connected.
    static void initChecarConexionIternet();
    // Stops the connection worker; nothing is posted by it afterwards.
    static void stopConnectionWorker();
    // Each stops the previous worker of its own kind (which then never posts, if it had not yet)
    // and starts a worker that posts the request to its port. A worker that cannot be started is
    // printed and its request dropped.
    static void initProjects();
    static void initDatosBase(RequestMap map);

    // The time between two connection checks (3 seconds); read when the worker starts.
    static std::chrono::milliseconds connectionInterval();
    static void setConnectionInterval(std::chrono::milliseconds interval);

    // The workers' routines, run on their own threads.
    // Every interval (the first one after the start), starts a look-up without waiting for the
    // one before: addresses set "connected", a failed look-up clears it, an empty answer keeps
    // it; each look-up then posts the flag. Runs until the worker is stopped.
    static void _checkConnection(ParametroConexion message, const Worker::Control& control);
    // Post the message's map to its port and end.
    static void _checkProjects(ParametroProyectos message, const Worker::Control& control);
    static void _checkDatosBase(ParametroDatosBase message, const Worker::Control& control);
};

}  // namespace kelmaro
