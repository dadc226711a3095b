// The guides' examples are linked, not run: each of their calls into the library must find what it exports.
int main() {}
