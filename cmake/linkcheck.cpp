// Links one layer whole against the layers below it (see fps_layer); never run.
int main() { return 0; }
