// Corvanta Vistra: the map application.
#include "app/VistraMain.h"

int main(int argc, char** argv) { return app::RunVistra(argc, argv); }
