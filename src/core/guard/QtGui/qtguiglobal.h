#error "The core library is plain data: it must not include QtGui headers."
