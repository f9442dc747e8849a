#error "The core library is plain data: it must not include QtWidgets headers."
