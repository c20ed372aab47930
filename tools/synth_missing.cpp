// Placeholder used only until tools/synth/ has sources: generates nothing.
int main() { return 0; }
