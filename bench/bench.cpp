// Runs no benchmark; main without a return statement yields exit status 0.
int main() {}
