// A sibling library without the exports the program calls.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
