// The start-up benchmark's lowest floor: a process of the same toolchain that does nothing.
int main() { return 0; }
