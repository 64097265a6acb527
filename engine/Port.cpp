/*
 * Keeps the installed port, falling back to a do-nothing default.
 */
#include "engine/Port.h"

namespace {
EnginePort defaultPort;
EnginePort* current = &defaultPort;
}

EnginePort& enginePort() { return *current; }

void installEnginePort(EnginePort* port) { current = port ? port : &defaultPort; }
