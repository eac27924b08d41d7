/*
 * Process entry point: passes the arguments to runHost and returns its result.
 */
#include "host/host_start.h"

int main(int argc, char** argv) { return tavrel::host::runHost(argc, argv); }
