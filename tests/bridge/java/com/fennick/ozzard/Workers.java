package com.fennick.ozzard;

final class Workers {
    private Workers() {}

    static String run(String name, Runnable work) throws InterruptedException {
        final String[] ranOn = new String[1];
        Thread worker = new Thread(() -> {
            ranOn[0] = Thread.currentThread().getName();
            work.run();
        }, name);
        worker.start();
        worker.join();
        return ranOn[0];
    }
}
