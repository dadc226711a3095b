// A shared object that is no game-logic module, since it exports no entry point.
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 1; }
