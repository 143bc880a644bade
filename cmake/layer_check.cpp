// Linked against the whole of one layer's library and the layers it may use: every call the layer
// makes must be found there, so a call to a layer above fails to link.
int main() { return 0; }
